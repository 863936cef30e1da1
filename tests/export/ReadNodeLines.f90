! Reads the NODE lines of a solver input file the two ways a Fortran solver does: the record
! itself with the columns' format, and the coordinates' columns 16-45 list-directed. For every
! line it prints
!   formatted NODE X Y Z A B
!   listed NODE X Y Z          or   listed NODE error MESSAGE
! with every digit that a double holds, so that the test sees what the solver would compute
! with. Usage: read-node-lines FILE
program read_node_lines
  implicit none
  integer, parameter :: dp = kind(1.0d0)
  character(len=*), parameter :: columns = '(5X,I7,3X,3E10.3,2F10.1)'
  character(len=*), parameter :: values = '(A,1X,I0,5(1X,ES25.17))'
  character(len=4096) :: path
  character(len=256) :: line, message
  integer :: unit, status, node
  real(dp) :: x, y, z, a, b

  call get_command_argument(1, path)
  open (newunit=unit, file=trim(path), status='old', action='read', form='formatted', &
        iostat=status, iomsg=message)
  if (status /= 0) then
    write (0, '(A)') trim(message)
    stop 2
  end if

  do
    read (unit, '(A)', iostat=status) line
    if (status /= 0) exit
    if (line(1:5) /= 'NODE ') cycle

    ! The line once more, from the file, as the solver reads it.
    backspace (unit)
    read (unit, columns, iostat=status, iomsg=message) node, x, y, z, a, b
    if (status /= 0) then
      ! After a failed read the file's position is undefined: nothing further can be trusted.
      write (0, '(A,1X,A)') trim(line), trim(message)
      stop 1
    end if
    write (*, values) 'formatted', node, x, y, z, a, b

    read (line(16:45), *, iostat=status, iomsg=message) x, y, z
    if (status == 0) then
      write (*, values) 'listed', node, x, y, z
    else
      write (*, '(A,1X,I0,1X,A,1X,A)') 'listed', node, 'error', trim(message)
    end if
  end do
  if (.not. is_iostat_end(status)) then
    write (0, '(A)') 'the file ends in a read error'
    stop 1
  end if
  close (unit)
end program read_node_lines
